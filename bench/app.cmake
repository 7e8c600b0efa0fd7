# App benchmarks: loading the start-up resources.
frostwick_bench(app_load_bench app_load_resources.cpp)
