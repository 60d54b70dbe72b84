-- Placeholder until the full schema lands.
CREATE TABLE DBInfo (
  DatabaseName TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(DatabaseName) <= 50),
  DatabaseVersion TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(DatabaseVersion) <= 50)
);
INSERT INTO DBInfo (DatabaseName, DatabaseVersion) VALUES ('Orvelle 4', '4.0.0');
