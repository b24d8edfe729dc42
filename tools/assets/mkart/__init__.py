"""Makeover Salon's art and sound, drawn from code."""
