# The script engine's speed: a Google Benchmark suite and a driver that runs script files, for
# the comparison with Lua and Python in script_vs_lua_python.sh.
add_executable(run_script ${CMAKE_CURRENT_LIST_DIR}/run_script.cpp)
target_link_libraries(run_script PRIVATE tarn_script)
tarn_set_warnings(run_script)

add_executable(script_bench ${CMAKE_CURRENT_LIST_DIR}/ScriptBench.cpp)
target_link_libraries(script_bench PRIVATE tarn_script benchmark::benchmark)
tarn_set_warnings(script_bench)
