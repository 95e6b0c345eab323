// SDL2_mixer is loaded when the sound device opens, not at start: the library
// and everything it links (decoders of many formats, synthesisers, sound
// servers) take longer to load than the first picture takes to draw.
//
// The functions of SDL2_mixer that the engine calls are defined here with
// their own names; the first call loads the library and each call goes on to
// the library's own function. Without the library the device fails to open,
// and the game plays silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace {

void* mixerLibrary() {
    static void* handle = [] {
        void* h = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!h) SDL_SetError("cannot load SDL2_mixer: %s", dlerror());
        return h;
    }();
    return handle;
}

template <class Fn>
Fn mixerFunction(const char* name) {
    void* lib = mixerLibrary();
    return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}

}  // namespace

// Each forwards to the library's function of the same name, looked up once.
#define NV_FORWARD(ret, name, params, args, fallback)                                        \
    extern "C" ret SDLCALL name params {                                                    \
        using Fn = ret(SDLCALL*) params;                                                     \
        static Fn fn = mixerFunction<Fn>(#name);                                             \
        if (!fn) return fallback;                                                            \
        return fn args;                                                                      \
    }
#define NV_FORWARD_VOID(name, params, args)                                                  \
    extern "C" void SDLCALL name params {                                                   \
        using Fn = void(SDLCALL*) params;                                                    \
        static Fn fn = mixerFunction<Fn>(#name);                                             \
        if (fn) fn args;                                                                     \
    }

NV_FORWARD(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
           (frequency, format, channels, chunksize), -1)
NV_FORWARD_VOID(Mix_CloseAudio, (void), ())
NV_FORWARD(int, Mix_AllocateChannels, (int channels), (channels), 0)
NV_FORWARD(Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)
NV_FORWARD(Mix_Chunk*, Mix_LoadWAV, (const char* file), (file), nullptr)
NV_FORWARD(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc), nullptr)
NV_FORWARD_VOID(Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
NV_FORWARD_VOID(Mix_FreeMusic, (Mix_Music * music), (music))
NV_FORWARD(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
NV_FORWARD(int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks),
           (channel, chunk, loops, ticks), -1)
NV_FORWARD(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)
NV_FORWARD(int, Mix_VolumeChunk, (Mix_Chunk * chunk, int volume), (chunk, volume), 0)
NV_FORWARD(int, Mix_VolumeMusic, (int volume), (volume), 0)
NV_FORWARD(int, Mix_HaltChannel, (int channel), (channel), 0)
NV_FORWARD(int, Mix_HaltMusic, (void), (), 0)
NV_FORWARD_VOID(Mix_PauseMusic, (void), ())
NV_FORWARD_VOID(Mix_ResumeMusic, (void), ())
NV_FORWARD(int, Mix_PlayingMusic, (void), (), 0)
NV_FORWARD(int, Mix_PausedMusic, (void), (), 0)
NV_FORWARD(Mix_Chunk*, Mix_GetChunk, (int channel), (channel), nullptr)
NV_FORWARD(int, Mix_Playing, (int channel), (channel), 0)
