// toravin: turns a list of images into an FLI or FLC animation.
#include "toravin/converter_driver.h"

int main(int argc, char** argv) { return toravin::run_converter(argc, argv); }
