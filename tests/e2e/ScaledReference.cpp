// SPDX-License-Identifier: GPL-3.0-or-later
// The picture SDL 2's software renderer makes of a 1024 x 768 frame in a
// window of another size (linear filtering, letterboxed by a logical size):
// what the program showed on a large screen before it scaled frames itself.
//   scaled_reference FRAME.png WIDTH HEIGHT OUT.png

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: scaled_reference FRAME.png WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr || width <= 0 || height <= 0) {
        std::fprintf(stderr, "scaled_reference: cannot read %s\n", argv[1]);
        return 1;
    }
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_RenderSetLogicalSize(renderer, frame->w, frame->h);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, frame);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const int saved = IMG_SavePNG(target, argv[4]);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(loaded);
    return saved == 0 ? 0 : 1;
}
