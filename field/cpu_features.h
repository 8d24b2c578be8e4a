#pragma once

// What the processor offers beyond plain x86-64, asked once; the fast variants of the hot
// loops are chosen by these.
bool cpu_has_avx2();
bool cpu_has_avx2_fma();
bool cpu_has_avx512();
