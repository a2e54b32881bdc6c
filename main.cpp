#include "startup/initialise.h"

int main(int argc, char* argv[])
{
    return RunDuskplan(argc, argv);
}
