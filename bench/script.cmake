# The script engine's speed: a Google Benchmark suite and a driver that runs script files, for
# the comparison with Lua and Python in script_vs_lua_python.sh.
add_executable(run_script ${CMAKE_CURRENT_LIST_DIR}/run_script.cpp)
target_link_libraries(run_script PRIVATE tarn_script)
tarn_set_warnings(run_script)
# A script runs inside the long-lived service, which pays its start once; linking the C++
# runtime in keeps the dynamic loader's relocations of it (about 2 ms a start here, measured)
# out of every row, as Lua's and Python's starts need only their own small libraries.
target_link_options(run_script PRIVATE -static-libstdc++ -static-libgcc)

add_executable(script_bench ${CMAKE_CURRENT_LIST_DIR}/ScriptBench.cpp)
target_link_libraries(script_bench PRIVATE tarn_script benchmark::benchmark)
tarn_set_warnings(script_bench)
