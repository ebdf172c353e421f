#pragma once

#include <QString>

class TStorage;

// The two settings stores of the process, each created on first use: the
// per-product file and the file shared by all of the maker's products (whose
// folder is the user data folder).
TStorage& AppStorage();
TStorage& CompanyStorage();

// Assigns both files under the application-data folder. A per-product file
// "<appName>.ini" or a shared "ostlen.ini" lying directly in that folder (where
// older versions kept them) is used where it is; otherwise the file lies in
// the sub-folder "Ostlen", which is created when missing.
void InitStorages(const QString& appName);

// Tests: forgets both stores, so that the next use starts without a file.
void ResetStoragesForTests();
