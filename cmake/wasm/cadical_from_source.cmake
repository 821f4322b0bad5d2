# CaDiCaL's library compiled from its source, for the WebAssembly build,
# which cannot link Debian's native libcadical.a. The source is Debian's
# package of the version installed natively, so both programs solve alike.
# Sets CADICAL_INCLUDE_DIR and CADICAL_LIBRARY as the native build's
# find_path and find_library do.
set(CADICAL_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/deps/cadical" CACHE PATH
    "CaDiCaL's source, as scripts/install-deps.sh --web unpacks it")
if(NOT EXISTS "${CADICAL_SOURCE_DIR}/src/cadical.hpp")
  message(FATAL_ERROR "no CaDiCaL source in ${CADICAL_SOURCE_DIR}: "
                      "run scripts/install-deps.sh --web or set CADICAL_SOURCE_DIR")
endif()

# Everything in src/ but the two programs' mains.
file(GLOB cadical_sources CONFIGURE_DEPENDS "${CADICAL_SOURCE_DIR}/src/*.cpp")
list(FILTER cadical_sources EXCLUDE REGEX "/(cadical|mobical)\\.cpp$")
add_library(cadical STATIC ${cadical_sources})
# NBUILD: no build.hpp of configure's, as Debian builds it. The warnings are
# another project's, and not ours to fix.
target_compile_definitions(cadical PRIVATE NBUILD)
target_compile_options(cadical PRIVATE -w)

# Only the public header beside the prover's own, not every header of the
# solver's folder.
set(CADICAL_INCLUDE_DIR "${PROJECT_BINARY_DIR}/cadical-include")
configure_file("${CADICAL_SOURCE_DIR}/src/cadical.hpp" "${CADICAL_INCLUDE_DIR}/cadical.hpp" COPYONLY)
set(CADICAL_LIBRARY cadical)
