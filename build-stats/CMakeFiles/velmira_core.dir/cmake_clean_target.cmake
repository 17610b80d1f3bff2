file(REMOVE_RECURSE
  "libvelmira_core.a"
)
