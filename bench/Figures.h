#pragma once
// Tracked figures: each benchmark executable prints "figure NAME VALUE UNIT" lines after its
// runs; scripts/run-benchmarks gathers them into the summary at the end of `make bench`.

#include <cstdio>
#include <string>
#include <vector>

namespace Figures
{
struct Figure
{
    std::string name;
    double value;
    std::string unit;
};

inline std::vector<Figure>& All()
{
    static std::vector<Figure> all;
    return all;
}

inline void Report(std::string name, double value, std::string unit)
{
    All().push_back({std::move(name), value, std::move(unit)});
}

inline void PrintAll()
{
    for (const Figure& f : All())
    {
        std::printf("figure %s %g %s\n", f.name.c_str(), f.value, f.unit.c_str());
    }
}
} // namespace Figures
