# Sources of src/objects (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
)
