# Sources of src/text (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
)
