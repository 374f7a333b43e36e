#include "exe/config/con_front.h"

int main(int argc, char** argv) { return ConMain(argc, argv); }
