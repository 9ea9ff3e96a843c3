// Builds the synthetic tree of the benchmarks: 20 x 10 x 100 leaf
// directories (20,220 in all) with 10 files each (202,200 files). Files are
// sparse, so the tree is quick to make and takes almost no disk; their sizes
// are pseudo-random and the same on every run.
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTop = 20;
constexpr int kMiddle = 10;
constexpr int kLeaves = 100;
constexpr int kFilesPerDir = 10;

unsigned long long g_seed = 88172645463325252ULL;

unsigned long long NextRandom()
{
    g_seed ^= g_seed << 13;
    g_seed ^= g_seed >> 7;
    g_seed ^= g_seed << 17;
    return g_seed;
}

bool MakeFiles(const std::string& dir)
{
    for (int f = 0; f < kFilesPerDir; ++f) {
        const std::string path = dir + "/file" + std::to_string(f) + ".dat";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool ok = ftruncate(fd, static_cast<off_t>(NextRandom() % 200000)) == 0;
        close(fd);
        if (!ok)
            return false;
    }
    return true;
}

bool MakeDir(const std::string& dir)
{
    return mkdir(dir.c_str(), 0755) == 0 && MakeFiles(dir);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-tree DIR (DIR must not exist)\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = mkdir(root.c_str(), 0755) == 0;
    for (int t = 0; ok && t < kTop; ++t) {
        const std::string top = root + "/top" + std::to_string(t);
        ok = MakeDir(top);
        for (int m = 0; ok && m < kMiddle; ++m) {
            const std::string middle = top + "/middle" + std::to_string(m);
            ok = MakeDir(middle);
            for (int l = 0; ok && l < kLeaves; ++l)
                ok = MakeDir(middle + "/leaf" + std::to_string(l));
        }
    }
    if (!ok) {
        std::perror(root.c_str());
        return 1;
    }
    return 0;
}
