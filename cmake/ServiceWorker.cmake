# Writes the page's service worker from its template (script mode):
#
#   cmake -DSITE=<site folder> -DFILES=<name;name;...> -DTEMPLATE=<norvek_sw.js.in>
#         -DOUTPUT=<norvek_sw.js> -P ServiceWorker.cmake
#
# The version is a digest of the cached files' names and bytes: a build that
# changes any of them changes the worker, which the browser then installs.
set(digests "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 NORVEK_SITE_VERSION)
set(NORVEK_CACHED_FILES "${quoted}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
