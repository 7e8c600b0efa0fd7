// embedded_pictures.cpp - registers the pictures that the build turned into
// byte arrays (see cmake/EmbedFiles.cmake).
#include "app/embedded_pictures.h"

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Hands three linked-in byte arrays to the platform, each under the backslash path that image
// loading will ask for. Each size is a separate symbol because sizeof cannot be applied to an
// extern array declared without a bound.
extern const unsigned char EmbeddedVornLogo[];
extern const std::size_t EmbeddedVornLogoSize;
extern const unsigned char EmbeddedKelmarLogo[];
extern const std::size_t EmbeddedKelmarLogoSize;
extern const unsigned char EmbeddedDemoBanner[];
extern const std::size_t EmbeddedDemoBannerSize;

void RegisterEmbeddedPictures() {
  RegisterEmbedded("res\\inc\\vornlogo.png", EmbeddedVornLogo, EmbeddedVornLogoSize);
  RegisterEmbedded("res\\inc\\kelmarlogo.png", EmbeddedKelmarLogo, EmbeddedKelmarLogoSize);
  RegisterEmbedded("res\\inc\\demo001.png", EmbeddedDemoBanner, EmbeddedDemoBannerSize);
}
