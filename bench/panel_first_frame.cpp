// The program as norvvault launches it, reporting the first frame of its panel (for the launch benchmark).
#include "first_frame.h"
#include "shell/application.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv, false);
    reportFirstFrame(application.delegate().panel());
    return application.exec();
}
