#include "ui/application.h"

// The program reads no arguments of its own; Qt takes the ones it knows (-platform ...).
int main(int argc, char** argv) {
  velmoria::TVelmoriaApplication app(argc, argv);
  return velmoria::RunVelmoria();
}
