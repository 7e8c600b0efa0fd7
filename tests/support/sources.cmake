# Sources of the headless harness helpers.
target_sources(frostwick_test_support PRIVATE
)
