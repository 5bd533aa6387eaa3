#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Every library's include directory is the whole src/, so the compiler
# would not stop it. Usage: include_layers_test.sh SRC_DIR
set -euo pipefail
src=${1:?usage: include_layers_test.sh SRC_DIR}

# Each layer and the layers it may include besides itself. The core has two
# stacks, base <- calc <- analysis and params <- text <- calculation <-
# console <- screen <- platform <- app, and plot beside them, which uses
# nothing. Inside analysis and app, each folder may use those before it;
# a layer outside analysis that may use it may use any of its folders.
declare -A allowed=(
  [base]=""
  [calc]="base"
  [analysis/numerics]="base"
  [analysis/outcome]="base"
  [analysis/loop]="base calc analysis/numerics analysis/outcome"
  [analysis/noise]="base calc analysis/numerics analysis/outcome analysis/loop"
  [analysis/figures]="base calc analysis/numerics analysis/outcome analysis/loop analysis/noise"
  [analysis/explore]="base calc analysis/numerics analysis/outcome analysis/loop analysis/noise analysis/figures"
  [analysis/variation]="base calc analysis/numerics analysis/outcome analysis/loop analysis/noise analysis/figures analysis/explore"
  [plot]=""
  [params]="base calc"
  [text]="base"
  [calculation]="base calc params text"
  [console]="base text"
  [screen]="base calc analysis plot params text calculation console"
  [platform]="base calc params text calculation console screen"
  [app/options]="base calc analysis plot params text calculation console screen platform"
  [app/report]="base calc analysis plot params text calculation console screen platform app/options"
  [app/output]="base calc analysis plot params text calculation console screen platform app/options app/report"
  [app/commands]="base calc analysis plot params text calculation console screen platform app/options app/report app/output"
  [app/cli]="base calc analysis plot params text calculation console screen platform app/options app/report app/output app/commands"
  [app/web]="base calc analysis plot params text calculation console screen platform app/options app/report app/output app/commands app/cli"
  [app/program]="base calc analysis plot params text calculation console screen platform app/options app/report app/output app/commands app/cli"
)

# The layer of a path under src/ (analysis and app have one per folder),
# or nothing.
layer_of() {
  local path=$1 top=${1%%/*}
  if [[ $top == app || $top == analysis ]]; then
    local rest=${path#"$top"/}
    [[ $rest == */* ]] && top=$top/${rest%%/*}
  fi
  [[ -v allowed[$top] ]] && printf '%s' "$top"
  return 0
}

faults=0
files=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=$(layer_of "$rel")
  if [[ -z $own ]]; then
    echo "$rel: not in any layer; add its folder to this test" >&2
    faults=$((faults + 1))
    continue
  fi
  files=$((files + 1))
  while IFS= read -r line; do
    number=${line%%:*}
    header=${line#*:}
    header=${header#*\"}
    header=${header%%\"*}
    theirs=$(layer_of "$header")
    [[ -z $theirs || $theirs == "$own" ]] && continue
    reach=" ${allowed[$own]} "
    [[ $theirs == analysis/* && $reach == *" analysis "* ]] && reach+="$theirs "
    if [[ $reach != *" $theirs "* ]]; then
      echo "$rel:$number: $own includes $header of $theirs, a layer it may not use" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

((files > 0)) || { echo "no sources under $src" >&2; exit 1; }
if ((faults > 0)); then
  echo "$faults include(s) against the layers" >&2
  exit 1
fi
echo "$files files, every include within its layer's reach"
