// Writes benchmark frames as raw PPM: "plot" frames (few colours, a few per cent change per frame)
// or "photo" frames (smooth colour fields in which every pixel changes from frame to frame).
// Usage: make_frames plot|photo WIDTH HEIGHT COUNT FOLDER
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Fills one pixel buffer anew for each frame and writes it to a numbered file, adding the file's
// name to "list" in the same folder. Each pixel follows from its position and the frame number
// alone, so equal arguments give equal frames. The folder must already exist, since fopen creates
// none.
int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_frames plot|photo WIDTH HEIGHT COUNT FOLDER\n");
        return 2;
    }
    const std::string kind = argv[1];
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]), count = std::atoi(argv[4]);
    const std::string folder = argv[5];
    const unsigned char palette[8][3] = {{255, 255, 255}, {0, 0, 0},     {200, 0, 0},     {0, 150, 0},
                                         {0, 0, 200},     {200, 200, 0}, {128, 128, 128}, {0, 180, 180}};
    // The cast comes first so that the product is computed in size_t, not int. Rows follow each
    // other without padding, as P6 expects.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    std::FILE* list = std::fopen((folder + "/list").c_str(), "w");
    for (int f = 0; f < count; ++f) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                if (kind == "plot") {
                    // White page, grid lines, axes, and a sine curve whose phase moves.
                    int c = 0;
                    // Later tests overwrite earlier ones, so curves lie over axes and axes over
                    // the grid.
                    if (x % 64 == 0 || y % 48 == 0)
                        c = 6;
                    if (x == width / 10 || y == height * 9 / 10)
                        c = 1;
                    for (int k = 0; k < 3; ++k) {
                        // The phase grows by 0.08 per frame and x counts 0.02 per pixel, so each
                        // curve moves 4 pixels to the left per frame.
                        double phase = f * 0.08 + k * 2.0;
                        // At height 480 the curve swings between rows 80 and 400, around 240.
                        int curve = static_cast<int>(height / 2 + height / 3 * std::sin(x * 0.02 + phase));
                        if (std::abs(y - curve) <= 1)
                            c = 2 + k;
                    }
                    p[0] = palette[c][0], p[1] = palette[c][1], p[2] = palette[c][2];
                } else {
                    double t = f * 0.21;
                    // The sine is scaled to 0 to 255, so the cast cannot overflow.
                    p[0] = static_cast<unsigned char>(127.5 + 127.5 * std::sin(x * 0.013 + t + y * 0.002));
                    p[1] = static_cast<unsigned char>(127.5 + 127.5 * std::sin(y * 0.017 - t * 1.3));
                    // Blue rises by 5 per frame and wraps at 256, so each pixel differs from the
                    // frame before even where red and green stand still.
                    p[2] = static_cast<unsigned char>((x * 7 + y * 3 + f * 5 + ((x * y) & 15)) & 0xFF);
                }
            }
        }
        char name[64];
        // Numbers start at 0001; four digits keep names in frame order up to 9999.
        std::snprintf(name, sizeof name, "%04d.ppm", f + 1);
        std::FILE* out = std::fopen((folder + "/" + name).c_str(), "wb");
        if (!out) {
            std::perror(name);
            return 1;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        std::fwrite(rgb.data(), 1, rgb.size(), out);
        std::fclose(out);
        std::fprintf(list, "%s\n", name);
    }
    std::fclose(list);
    return 0;
}
