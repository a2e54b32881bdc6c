/*
 * Calls PutHeapOnHugePages before anything else, then returns RunDuskplan's result as the exit
 * status.
 */
#include "app/heap_on_huge_pages.h"
#include "app/run_duskplan.h"

int main(int argc, char* argv[])
{
    PutHeapOnHugePages();
    return RunDuskplan(argc, argv);
}
