// A program that only exists for a while: what the launcher's tests install in Zorvalen's place.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

int main()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    sleep(600);
}
