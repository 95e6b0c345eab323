// The header-only decoders the browser backend uses (Debian's libstb-dev):
// stb_image for PNG and JPEG pictures, stb_vorbis for sounds the browser's own
// decoder refuses. Built here once, without our warnings: the code is theirs.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <stb_vorbis.h>
