{ What the differential test adds to each program for Free Pascal: Out(S) prints a line, and
  the formats are pinned to the engine's C-locale formats before the program starts. }
unit TarnPrelude;

{$mode delphi}{$H+}

interface

procedure Out(const S: string);

implementation

uses SysUtils;

procedure Out(const S: string);
begin
  WriteLn(S);
end;

initialization
  DefaultFormatSettings.DecimalSeparator := '.';
  DefaultFormatSettings.ThousandSeparator := ',';
  DefaultFormatSettings.DateSeparator := '-';
  DefaultFormatSettings.TimeSeparator := ':';
  DefaultFormatSettings.ShortDateFormat := 'yyyy-mm-dd';
  DefaultFormatSettings.LongTimeFormat := 'hh:nn:ss';
  DefaultFormatSettings.ShortTimeFormat := 'hh:nn';
end.
