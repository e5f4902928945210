#include "config/AppHome.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "kullanım: kovalix-cli [--home KLASÖR] read|ocr ...\n");
    return 2;
}
