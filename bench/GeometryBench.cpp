// Building members' bodies, mitering and coping them, beside the same work done directly in the kernel.

#include <benchmark/benchmark.h>

#include "Figures.h"
