#pragma once

class MainWindow;

// The window's report, mail and permission commands: "Yazdır" (F4), "Çıktı Dizaynı", the list's
// "Yazdır", mail on "Aktar" when "Aktarimda Mail Gonder" is on, and the guarded tab
// "Tanımlamalar".
void InstallReportCommands(MainWindow &window);

namespace ReportCommands {
void printCard(MainWindow &window);
void designCard(MainWindow &window);
void printList(MainWindow &window);
void mailRecord(MainWindow &window);
}  // namespace ReportCommands
