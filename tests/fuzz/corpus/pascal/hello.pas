begin
  Get_Data(1, 'hello');
end.
