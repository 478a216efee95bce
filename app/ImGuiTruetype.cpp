// stb_truetype's implementation for Dear ImGui alone (Debian's libimgui leaves it to the
// program), which packs the developer overlay's built-in font through it; the game's own
// fonts are read by FreeType. With the real rectangle packer: without it stb_truetype falls
// back to a private packer whose context differs from stb_rect_pack's, and ImGui (which
// packs its atlas through these very functions and the shared stb_rect_pack) divides by zero
// building its font.
#if HD_HAVE_IMGUI
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#endif
