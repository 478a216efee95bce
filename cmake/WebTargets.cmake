# The browser build's outputs: the page (site/index.html beside its .js, .wasm and .data) and
# the test programs that need no GL, run under Node.
set(HD_SITE ${CMAKE_BINARY_DIR}/site)
# emcc's optimiser needs Debian's acorn.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
# CMake mangles '$' in options: the JS library functions SDL's audio and our fetch glue call go
# in a response file.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(HD_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  @${CMAKE_BINARY_DIR}/web-library-funcs.rsp)

set_target_properties(hordedash PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${HD_SITE})
set(HD_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(hordedash PRIVATE ${HD_WEB_LINK}
  -Os -sENVIRONMENT=web -sMINIFY_HTML=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${HD_FONT_DIR}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${HD_FONT_DIR}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET hordedash APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)

enable_testing()
# The suites whose tests run without GL, sockets or child processes.
set(HD_WEB_SUITES engine lang physics anim tween path platform crowd game levels monsters map enemies)
# Of the platform suite, the files that need no local server: the HTTP client's own tests run
# in the page (web/test/browser.test.mjs).
set(HD_WEB_FILES_platform UrlOpenerTest FilesTest DataFolderTest TimerServiceTest SettingsStoreTest SqliteSettingsStoreTest)
# What cannot run there: drawing (no GL under Node), gtest's capture of stderr (no real
# descriptor to redirect), child processes, and the desktop's per-user folder (the browser's is
# SDL's /libsdl, kept in IndexedDB).
set(HD_WEB_SKIP_platform "SqliteStoreTest.AWriterKilledMidWriteLosesNothingCommitted:DataFolderTest.TheDefaultIsTheUsersPerAppFolder")
set(HD_WEB_SKIP_engine "Log.ErrorsPrintEvenWhenTheSwitchIsOff")
set(HD_WEB_SKIP_monsters "MonsterRowRender.*")
set(HD_WEB_SKIP_map "ThemeShotTest.*:GateEyesTest.*")
foreach(suite ${HD_WEB_SUITES})
  if(DEFINED HD_WEB_FILES_${suite})
    set(suite_sources ${HD_WEB_FILES_${suite}})
    list(TRANSFORM suite_sources PREPEND ${CMAKE_SOURCE_DIR}/tests/${suite}/)
    list(TRANSFORM suite_sources APPEND .cpp)
  else()
    file(GLOB_RECURSE suite_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${suite}/*.cpp)
  endif()
  add_executable(test_${suite} ${suite_sources})
  set(lib hd_boot)
  if(DEFINED HD_SUITE_LIBRARY_${suite})
    set(lib ${HD_SUITE_LIBRARY_${suite}})
  endif()
  set_target_properties(test_${suite} PROPERTIES SUFFIX .js)
  target_include_directories(test_${suite} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${suite} PRIVATE HD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HD_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(test_${suite} PRIVATE ${lib} GTest::gtest GTest::gmock GTest::gtest_main)
  # The real file system under Node, so the tests find the levels and their temporary folders.
  # Suites that link the renderer need WebGL 2's calls (queries) to resolve, not to run.
  target_link_options(test_${suite} PRIVATE ${HD_WEB_LINK} -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/test/node-env.js")
  set(filter)
  if(DEFINED HD_WEB_SKIP_${suite})
    set(filter --gtest_filter=-${HD_WEB_SKIP_${suite}})
  endif()
  add_test(NAME web.${suite} COMMAND node --no-experimental-fetch $<TARGET_FILE:test_${suite}> --gtest_color=no ${filter})
  set_tests_properties(web.${suite} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HORDEDASH_ASSETS=${CMAKE_SOURCE_DIR}/assets" TIMEOUT 900)
endforeach()
