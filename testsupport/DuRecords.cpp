#include "testsupport/DuRecords.h"

#include "testsupport/ChildProgram.h"

#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

TDuRecords DuRecords(const std::string& root, std::vector<std::string> args, bool bAllocated)
{
    std::vector<std::string> argv{"du", "-S"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(root);
    const ChildOutput du = ChildProgram(argv).run();
    if (du.status != 0)
        throw std::runtime_error("du failed: " + du.err);
    TDuRecords records;
    std::istringstream lines(du.out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        const std::string path = line.substr(tab + 1);
        struct stat st
        {
        };
        if (lstat(path.c_str(), &st) != 0)
            throw std::runtime_error("du named what cannot be looked at: " + path);
        const auto own = static_cast<std::uint64_t>(bAllocated ? st.st_blocks * 512 : st.st_size);
        records[path] = std::stoull(line.substr(0, tab)) - own;
    }
    return records;
}
