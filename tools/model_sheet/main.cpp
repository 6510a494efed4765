/*
 * Draws models into one PNG contact sheet and prints their triangle and node counts. The arguments
 * are expanded into recipes, one per model, and SaveSheet loads each, renders it into a square
 * texture and then paints the grid pixel by pixel from those textures. Failures go through the
 * log, whose sink decides the exit code.
 */
#include <CLI/CLI.hpp>

#include "engine/core/world.h"
#include "engine/drawing/png.h"
#include "engine/models/model_picture.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "platform/log.h"
#include "platform/test_host.h"

namespace {

using namespace orbika;

constexpr Color kBackdrop = Color::Hex(0x1C2050);

// A folder stands for every model in it, each with the settings that follow.
std::vector<std::string> Expand(const std::vector<std::string>& arguments) {
    std::vector<std::string> recipes;
    for (const std::string& argument : arguments) {
        // The path ends at the first space and the rest is settings: "Models/Modules/power
        // level=3" splits into Models/Modules/power and " level=3". The space stays with the
        // settings, so they can be appended to each file's path.
        const std::string path = argument.substr(0, argument.find(' '));
        const std::vector<Resources::File> files = Resources::ListFiles(path, "model");
        // Where no models are listed under the path, the argument is taken as a recipe itself.
        if (files.empty()) recipes.push_back(argument);
        for (const Resources::File& file : files) recipes.push_back(file.Path + argument.substr(path.size()));
    }
    return recipes;
}

void SaveSheet(const std::vector<std::string>& recipes, int side, int columns, const std::string& path) {
    std::vector<Texture> pictures;
    pictures.reserve(recipes.size());
    for (const std::string& recipe : recipes) {
        const ModelPtr model = LoadModel(recipe);
        fmt::print("{:6} triangles {:3} nodes  {}\n", model->TriangleCount(), model->Nodes.size(), recipe);
        pictures.emplace_back(Vec2i{side}, PixelFormat::Rgba8, DrawModelPicture(*model, Vec2i{side}));
    }
    const int count = static_cast<int>(pictures.size());
    // Rows are rounded up: 10 pictures in 4 columns take 3 rows. Fewer pictures than columns
    // narrow the sheet to a single row, so the index below may still multiply by columns.
    const Vec2i size = Vec2i{std::min(columns, count), (count + columns - 1) / columns} * side;
    const auto paint = [&](Vec2 uv) {
        // Flips uv.y, so that row 0 with the first pictures lies where uv.y is 1.
        const Vec2i pixel = Vec2{uv.x, 1 - uv.y} * Vec2{size};
        // With a side of 360 and 4 columns, pixel (800, 400) is in row 1, column 2: picture 6, at
        // (80, 40) within it.
        const int index = pixel.y / side * columns + pixel.x / side;
        const Color color = index < count ? pictures[index].PixelAt(pixel.x % side, pixel.y % side) : Color::Clear();
        // Fades the backdrop by the picture's alpha and adds the color unscaled, which treats it
        // as already multiplied by alpha. Cells past the last picture are clear and show the plain
        // backdrop.
        const Color behind = Lerp(kBackdrop, Color::Black(), color.A);
        return Color{behind.R + color.R, behind.G + color.G, behind.B + color.B};
    };
    SavePng(*Texture::Painted(size, paint), path);
}

}  // namespace

// Only setting up the options can throw past the handler, and only by a fault in this file.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    std::vector<std::string> arguments;
    std::string output = "sheet.png";
    int side = 360;
    int columns = 4;
    CLI::App app{"Draws models side by side into a PNG file and lists their triangle counts."};
    app.add_option("recipes", arguments, "Such as \"Models/Modules/power level=3\", or a folder")->required();
    app.add_option("-o,--output", output, "The file to write");
    app.add_option("-s,--size", side, "Pixels along the side of each picture")->check(CLI::Range(16, 2048));
    app.add_option("-c,--columns", columns, "Pictures in a row")->check(CLI::Range(1, 64));
    CLI11_PARSE(app, argc, argv);

    bool faulty = false;
    // Stands outside the try block so that the handler's own error still reaches it. The message
    // type is ignored: whatever arrives here makes the program return 1, even if the sheet was
    // written.
    const LogSink sink([&](LogType, std::string_view text) {
        fmt::print(stderr, "{}\n", text);
        faulty = true;
    });
    try {
        platform::TestHost host;
        World world(host);
        SaveSheet(Expand(arguments), side, columns, output);

    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    return faulty ? 1 : 0;
}
