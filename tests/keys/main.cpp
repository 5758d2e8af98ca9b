#include "ui/AppStyle.h"
#include "ui/ReturnPress.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // As the application sets itself up: its style, then its key filter.
    QApplication::setStyle(new kestrova::AppStyle);
    kestrova::ReturnPress::install(*QCoreApplication::instance());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
