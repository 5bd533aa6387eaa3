norvek_add_benchmark(plot_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_bench.cpp
  LIBS norvek_plot norvek_platform norvek_calc)
norvek_use_svg_png(plot_bench)
