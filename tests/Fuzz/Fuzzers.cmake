# The libFuzzer programs, one per harness (scripts/fuzz.sh configures a clang build with
# TOLLMERE_FUZZ and runs them). The same harness files are built into test_fuzz, which replays
# the kept corpus in every normal build.
foreach(harness DriverLines LevelFile StoreFile RecordingFile)
    string(TOLOWER ${harness} name)
    add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/${harness}Fuzzer.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_compile_definitions(fuzz_${name} PRIVATE TOLLMERE_FUZZER_ENTRY)
    target_link_libraries(fuzz_${name} PRIVATE tollmere_app tollmere_source_paths)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
