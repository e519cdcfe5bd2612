# Flags for code that lives inside a game module: only the entry point is visible, and no
# symbol is made unique process-wide, so that unloading a module really drops its statics.
function(pg_module_flags target)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique)
endfunction()
