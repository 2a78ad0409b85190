// Case lists ranges and else.
// expect: small
// expect: mid
// expect: mid
// expect: other
// expect: !
procedure Kind(v: Variant);
begin
  case v of
    1, 2: Out('small');
    3..5, 10: Out('mid');
    6..7: ;
  else
    Out('other'); Out('!')
  end
end;
begin Kind(2); Kind(4); Kind(10); Kind(7); Kind(8) end.
