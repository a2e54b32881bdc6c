#include "app/run_duskplan.h"

int main(int argc, char* argv[])
{
    return RunDuskplan(argc, argv);
}
