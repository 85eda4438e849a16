# norv_project_url_problem(url out): sets `out` to what is wrong with `url` as the project URL, or to ""
# when nothing is. The project URL is an origin (scheme, host, optional port; no path, no trailing
# slash). The program sends the API key and its users' tokens there, so plain http is taken only for
# this machine (127.0.0.0/8, [::1], localhost), where the development backend runs.
function(norv_project_url_problem url out)
  set(octet "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])")
  set(loopback "(localhost|127\\.${octet}\\.${octet}\\.${octet}|\\[::1\\])")
  if(NOT url MATCHES "^https?://[^/]+$")
    set(problem "must be an origin such as https://host, got '${url}'")
  elseif(url MATCHES "^http:" AND NOT url MATCHES "^http://${loopback}(:[0-9]+)?$")
    string(CONCAT problem "must be https unless it names this machine (127.x.x.x, [::1] or localhost): "
                  "the API key and the users' tokens would cross the network in the clear, got '${url}'")
  else()
    set(problem "")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
