# Build settings that end up in the installed settings file (see README, "Backend settings").
set(NORVVAULT_PROJECT_URL "https://vault.norv.example" CACHE STRING
    "Origin of the backend project the program accepts (scheme and host, optional port; no path or trailing slash)")
set(NORVVAULT_API_KEY "norvvault-development-key" CACHE STRING
    "API key of the backend project, written to the settings file")
set(NORVVAULT_ENTRA_TENANT "6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f" CACHE STRING
    "Directory tenant of the organization, written to the settings file")
set(NORVVAULT_WEB_VAULT_URL "https://portal.norv.example/passwords" CACHE STRING
    "The organization's web vault page (https, path /passwords) that the panel links to; empty for none")

include("${CMAKE_CURRENT_LIST_DIR}/ProjectUrl.cmake")
norv_project_url_problem("${NORVVAULT_PROJECT_URL}" project_url_problem)
if(project_url_problem)
  message(FATAL_ERROR "NORVVAULT_PROJECT_URL ${project_url_problem}")
endif()
if(NOT NORVVAULT_WEB_VAULT_URL STREQUAL "" AND NOT NORVVAULT_WEB_VAULT_URL MATCHES "^https://[^/?#@ ]+/passwords$")
  message(FATAL_ERROR "NORVVAULT_WEB_VAULT_URL must be empty or https://host/passwords, got '${NORVVAULT_WEB_VAULT_URL}'")
endif()
