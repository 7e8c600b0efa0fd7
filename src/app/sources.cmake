# Sources of src/app (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
)
