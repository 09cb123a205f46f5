-- The roster cascade: the distinct values of the roster at each level.
CREATE VIEW "0A部" AS
SELECT 部別 FROM 學籍資料 GROUP BY 部別 ORDER BY 部別;

CREATE VIEW "0A科" AS
SELECT 部別, 科 FROM 學籍資料 GROUP BY 部別, 科 ORDER BY 部別, 科;

CREATE VIEW "0A年" AS
SELECT 部別, 科, 年 FROM 學籍資料 GROUP BY 部別, 科, 年 ORDER BY 部別, 科, 年;

CREATE VIEW "0A年級1" AS
SELECT 部別, 年 FROM 學籍資料 GROUP BY 部別, 年 ORDER BY 部別, 年;

CREATE VIEW "0A班" AS
SELECT 部別, 科, 年, 班 FROM 學籍資料 GROUP BY 部別, 科, 年, 班 ORDER BY 部別, 科, 年, 班;

CREATE VIEW "0A班別1" AS
SELECT 部別, 班 FROM 學籍資料 GROUP BY 部別, 班 ORDER BY 部別, 班;

CREATE VIEW "0A班別2" AS
SELECT 部別, 年, 班 FROM 學籍資料 GROUP BY 部別, 年, 班 ORDER BY 部別, 年, 班;
