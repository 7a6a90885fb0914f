#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--version") {
            std::printf("gunward %s\n", GUNWARD_VERSION);
            return 0;
        }
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::World world;
    int ran = 0;
    while (ran < frames && !engine::Application::isQuitRequested()) {
        world.RunFrame(1.0 / 60.0);
        ++ran;
    }
    if (engine::Application::isQuitRequested()) world.SendApplicationQuit();
    engine::Log::Info("Ran " + std::to_string(ran) + " frames");
    return 0;
}
