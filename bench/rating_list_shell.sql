-- The sqlite3 shell's reference for the list import (bench/list_import_bench.cpp
-- and bench/cli_commands.sh): the rating list's columns as the generated file
-- has them, with the program's eight indexes on the matching columns ("Sport"
-- stands in for the source and "Deceased" for the import set, each a column
-- of very few values). The shell has no collations of the program's, so its
-- text indexes use NOCASE. The shell keeps its own default encoding (UTF-8),
-- in which it reads the file: nothing is translated on its way in.
CREATE TABLE RatingList (Name TEXT, ID INTEGER, Rating INTEGER,
  StDev INTEGER, LastPlayed TEXT, Club INTEGER, Address1 TEXT, Address2 TEXT, City TEXT, State TEXT,
  Province TEXT, PostalCode TEXT, Country TEXT, Email TEXT, Birth TEXT, Sex TEXT, Sport INTEGER,
  USATT INTEGER, TTA INTEGER, ITTF INTEGER, Deceased TEXT, Phone TEXT, Mobile TEXT);
CREATE INDEX "RatingList.Name" ON RatingList (Name COLLATE NOCASE);
CREATE INDEX "RatingList.Official ID" ON RatingList (ID);
CREATE INDEX "RatingList.Rating" ON RatingList (Rating DESC, Name COLLATE NOCASE);
CREATE INDEX "RatingList.Source" ON RatingList (Sport, ID);
CREATE INDEX "RatingList.USATT ID" ON RatingList (USATT, Sport);
CREATE INDEX "RatingList.TTA ID" ON RatingList (TTA);
CREATE INDEX "RatingList.ITTF ID" ON RatingList (ITTF);
CREATE INDEX "RatingList.Import Set" ON RatingList (Deceased COLLATE NOCASE);
