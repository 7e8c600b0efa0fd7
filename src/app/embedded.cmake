# The three pictures compiled into the executable: the two start-up logos and
# the demo banner.
include(${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake)
frostwick_embed_file(frostwick_core ${PROJECT_SOURCE_DIR}/res/inc/vornlogo.png EmbeddedVornLogo)
frostwick_embed_file(frostwick_core ${PROJECT_SOURCE_DIR}/res/inc/kelmarlogo.png EmbeddedKelmarLogo)
frostwick_embed_file(frostwick_core ${PROJECT_SOURCE_DIR}/res/inc/demo001.png EmbeddedDemoBanner)
