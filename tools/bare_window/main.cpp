// The least that a game can do before its first picture, for scripts/bench to weigh the game's launch against: it
// opens a window as the game does, the game's typeface and the sound device, writes one line and shows it.
//
// usage: bare_window FONT WIDTH HEIGHT
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace {

// As the game opens them.
constexpr int SAMPLE_RATE = 44100, STEREO = 2, BUFFER_SAMPLES = 1024, FONT_SIZE = 32;
constexpr SDL_Color WHITE = {255, 255, 255, 255};

int failed(const char* what) {
    std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_window FONT WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return failed("SDL");
    SDL_Window* window = SDL_CreateWindow("Gravenmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return failed("window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return failed("renderer");
    SDL_ShowWindow(window);
    if (TTF_Init() != 0) return failed("fonts");
    TTF_Font* font = TTF_OpenFont(argv[1], FONT_SIZE);
    if (!font) return failed(argv[1]);
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) != 0) return failed("sound");

    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Gravenmoor", WHITE);
    if (!line) return failed("text");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect place = {(width - line->w) / 2, (height - line->h) / 2, line->w, line->h};
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(line);
    Mix_CloseAudio();
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
