# Sources of src/platform (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
)
