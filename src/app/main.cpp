#include <cstdio>

int main() {
  std::puts("norvek: under construction");
  return 0;
}
