# Warnings and hardening flags for every target of the project.
add_compile_options(
  -Wall -Wextra -Wpedantic
  -fstack-protector-strong
  # The sanitizers check memory accesses themselves and must see the plain library calls.
  $<$<AND:$<NOT:$<CONFIG:Debug>>,$<NOT:$<BOOL:${NORVVAULT_SANITIZE}>>>:-D_FORTIFY_SOURCE=2>
  -D_GLIBCXX_ASSERTIONS)
add_link_options(-pie -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
