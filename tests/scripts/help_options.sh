# Sourced by the documentation tests: what the program's --help lists,
# read from its layout ("Options:" and "Subcommands:" sections, a name
# or names separated by commas at the start of each line).

# The option names of `norvek [COMMAND] --help`, one a line.
help_options() {
  local program=$1
  shift
  "$program" "$@" --help | awk '
    # Reads to the end: leaving early would end the program by SIGPIPE
    # while it still writes, and pipefail would take that for a failure.
    /^Options:/ && !done { on = 1; next }
    on && /^$/ { on = 0; done = 1 }
    # A long option line puts its description on the next line instead.
    on && $1 ~ /^-/ { n = split($1, names, ","); for (i = 1; i <= n; i++) print names[i] }'
}

# The commands of `norvek --help`, one a line.
help_commands() {
  "$1" --help | awk '
    /^Subcommands:/ && !done { on = 1; next }
    on && /^$/ { on = 0; done = 1 }
    on { print $1 }'
}
