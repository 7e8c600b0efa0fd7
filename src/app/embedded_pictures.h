// embedded_pictures.h - the three pictures compiled into the executable.
#pragma once

// Registers "res\inc\vornlogo.png", "res\inc\kelmarlogo.png" and
// "res\inc\demo001.png" with the platform, so image loading finds them by
// name without touching the disk.
void RegisterEmbeddedPictures();
