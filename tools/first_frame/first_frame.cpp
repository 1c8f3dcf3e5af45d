// Preloaded into a program by scripts/bench, to learn when it shows its first picture without changing it. At the
// first SDL_RenderPresent it writes a line to the file descriptor named by GM_FIRST_FRAME_FD once the picture is
// shown, and ends the program at once unless GM_FIRST_FRAME_STAY is set.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> hasPresented = false;

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    present(renderer);
    if (hasPresented.exchange(true)) return;
    if (const char* fd = std::getenv("GM_FIRST_FRAME_FD")) {
        const char line[] = "presented\n";
        if (write(std::atoi(fd), line, sizeof line - 1) < 0) _exit(EXIT_FAILURE);
    }
    if (!std::getenv("GM_FIRST_FRAME_STAY")) _exit(EXIT_SUCCESS);
}
