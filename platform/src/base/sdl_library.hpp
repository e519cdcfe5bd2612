#pragma once
// SDL and its font library, opened when first needed rather than linked: SDL brings some forty
// libraries with it (display servers, sound servers and their codecs), which a headless run
// needs only for the fonts of a picture and a window run only once it opens its window.
#include <SDL.h>
#include <SDL_ttf.h>

namespace pg::sdl {

// The font library's soname for SDL 2; it names SDL itself as a dependency, so one handle
// reaches the functions of both.
inline constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

// Every function the platform calls, by its own name.
#define PG_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_SetHint)                   \
    X(SDL_GetCurrentVideoDriver) X(SDL_CreateWindow) X(SDL_DestroyWindow)                      \
    X(SDL_GetWindowSize) X(SDL_GetWindowSizeInPixels) X(SDL_GetWindowSurface)                  \
    X(SDL_UpdateWindowSurface) X(SDL_UpdateWindowSurfaceRects) X(SDL_PollEvent)                \
    X(SDL_WaitEventTimeout) X(SDL_GetTicks64) X(SDL_StartTextInput) X(SDL_StopTextInput)       \
    X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_SetSurfaceBlendMode) X(SDL_FillRect)           \
    X(SDL_MapRGB) X(SDL_UpperBlit) X(SDL_FreeSurface)                                          \
    X(SDL_GetNumAudioDevices) X(SDL_GetCurrentAudioDriver) X(SDL_OpenAudioDevice)              \
    X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice)                                            \
    X(TTF_Init) X(TTF_WasInit) X(TTF_Quit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_SizeUTF8)    \
    X(TTF_RenderUTF8_Blended) X(TTF_FontLineSkip)

struct Library {
#define PG_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    PG_SDL_FUNCTIONS(PG_SDL_MEMBER)
#undef PG_SDL_MEMBER
};

// Opened on the first call, from any thread, and kept for the rest of the run. Null when the
// libraries are missing or lack a function; the first call then warns once why.
const Library* library();

}  // namespace pg::sdl
