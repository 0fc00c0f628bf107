#pragma once
// Azar: the program's only source of random numbers, a double in [0, 1). It mixes the time of day
// into the program's rand() sequence, so two runs give different draws; callers make an integer in
// 0 .. n - 1 with trunc(Azar() * n).

double Azar();
