# Flags for code that lives inside a game module: only the entry point is visible, and no
# symbol is made unique process-wide, so that unloading a module really drops its statics (clang
# makes no unique symbols; GCC needs telling).
function(pg_module_flags target)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden
                         $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()

# Copies art files next to the program and the modules (build/app), whenever they change.
function(pg_art target)
  set(outs)
  foreach(f ${ARGN})
    get_filename_component(name ${f} NAME)
    set(out ${CMAKE_BINARY_DIR}/app/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f})
    list(APPEND outs ${out})
  endforeach()
  if(outs)
    add_custom_target(${target}_art DEPENDS ${outs})
    add_dependencies(${target} ${target}_art)
  endif()
endfunction()

# A game module: games/<dir>/src/**.cpp as a static library <target>_code (which tests link
# too), games/<dir>/entry.cpp as the module <file>.so, games/<dir>/art/*.json copied beside it.
function(pg_game target file)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  file(GLOB art CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.json)
  add_library(${target}_code STATIC ${srcs})
  target_include_directories(${target}_code PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${target}_code PUBLIC pgkit pgplatform)
  pg_module_flags(${target}_code)
  add_library(${target} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/entry.cpp)
  target_link_libraries(${target} PRIVATE ${target}_code)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file})
  pg_module_flags(${target})
  pg_art(${target} ${art})
  set_property(GLOBAL APPEND PROPERTY PG_PROGRAM_TARGETS ${target})
endfunction()
