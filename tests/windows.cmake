# Windows only: what the Windows build adds to the suite.
#  - zarvel.exe, a stand-in for the game executable (tests/windows/standin_game.c),
#    which the launch tests start (installStandInGame in the test support);
#  - the checks of the executable itself: it imports Windows system DLLs only
#    (no runtime DLL has to lie beside it), is a GUI program, and carries its
#    manifest and version block (tests/windows/check_exe.cmake, with objdump);
#  - the Windows end-to-end table (tests/windows/windows_e2e.cpp): non-ASCII
#    folders and names, drive letters, APPDATA, read-only files, command-line
#    quoting;
#  - the screenshots of the same states, equal to the Linux build's
#    (tests/windows/same_screenshot.sh);
#  - the guides of the Windows archive as plain text (tests/windows/guide_text_check.cmake);
#  - console output of accented paths (tests/windows/console_test.sh) and zip
#    names in a Brazilian system's code page.
if(NOT WIN32)
  return()
endif()

target_link_libraries(zv_test_support PUBLIC shell32)

add_executable(zv_standin_game WIN32 ${CMAKE_CURRENT_LIST_DIR}/windows/standin_game.c)
target_link_libraries(zv_standin_game PRIVATE shell32)
set_target_properties(zv_standin_game PROPERTIES
  OUTPUT_NAME zarvel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/standin-game)
target_compile_definitions(zv_test_support PRIVATE ZV_STANDIN_GAME="$<TARGET_FILE:zv_standin_game>")
add_dependencies(zv_test_support zv_standin_game)

# Every DLL a self-contained program may import: parts of Windows itself.
set(ZV_WINDOWS_SYSTEM_DLLS
  advapi32 bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d3d9 d3d11 d3d12 dbghelp dinput8 dwmapi dxgi gdi32
  hid imm32 kernel32 msvcrt ntdll ole32 oleaut32 opengl32 setupapi shell32 shlwapi user32 uuid
  uxtheme version winmm ws2_32 xinput1_4)
add_test(NAME windows.executable
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:zarvel-launcher>
          "-DSYSTEM_DLLS=${ZV_WINDOWS_SYSTEM_DLLS}" -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_CURRENT_LIST_DIR}/windows/check_exe.cmake)
set_tests_properties(windows.executable PROPERTIES LABELS windows)

# The guides of the Windows archive, as the package lays them out: plain text
# that Notepad shows well.
add_test(NAME windows.guides_as_text
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/guide-text-check
          -P ${CMAKE_CURRENT_LIST_DIR}/windows/guide_text_check.cmake)
set_tests_properties(windows.guides_as_text PROPERTIES LABELS windows)

# --verify of an accented path in a console (Wine's, on a pseudo-terminal)
# and redirected to a file.
add_test(NAME windows.console_output
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/windows/console_test.sh $<TARGET_FILE:zarvel-launcher-fixture>
          ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows.console_output PROPERTIES LABELS windows SKIP_RETURN_CODE 77 TIMEOUT 300)

# Zip names without the UTF-8 flag as a Brazilian Windows reads them: Wine in
# a pt_BR locale has the OEM code page 850 ("vers\xC6o" is "versão").
add_test(NAME windows.zip_names_cp850
  COMMAND zv_unit_tests --gtest_filter=ArchiveNames.UnflaggedNamesInTheSystemsCodePage)
set_tests_properties(windows.zip_names_cp850 PROPERTIES LABELS windows
  ENVIRONMENT "LC_ALL=pt_BR.UTF-8;ZV_TEST_ZIP_CODE_PAGE=850")

# The same screenshots from this build and from the Linux one (the release
# build beside it; skipped when that is not there).
set(ZV_LINUX_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH
    "Linux build (with tests) whose screenshots the Windows build's must equal")
add_test(NAME windows.same_screenshot
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/windows/same_screenshot.sh "${ZV_LINUX_BUILD_DIR}"
          $<TARGET_FILE:zarvel-launcher-fixture> ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows.same_screenshot PROPERTIES LABELS windows SKIP_RETURN_CODE 77 TIMEOUT 300)

# Part of the table calls the launcher's own code (saving settings.txt, START).
target_sources(zv_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/windows_e2e.cpp)
target_link_libraries(zv_e2e_tests PRIVATE zv_core zv_rom zv_test_catalogue)
