// korvel-bench: measures the till's paths on a data folder.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "korvel-bench: no measurements yet\n";
    return 0;
}
